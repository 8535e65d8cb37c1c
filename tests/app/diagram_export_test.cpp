/*
 * Checks how an export filter decides the file's extension and the route the export takes.
 * Pictures go to a callback, which the fixture replaces with one that records the request and
 * answers with a flag the test sets, so no picture is drawn. Decks are written to a temporary
 * folder, and the remark about the solution is read from the host's messages, while a failed write
 * is read from the dialogs.
 */
#include "app/diagram_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/results/calculation_codes.h"
#include "program_diagram_fixture.h"
#include "temp_folder.h"

namespace netprot {
namespace {

TEST(ExportFilterTest, TheFilterGivesTheExtensionWhateverTheNameSays) {
  struct Case {
    const char* name;
    ExportFilter filter;
    const char* file;
  };
  // The extension is added unless the name already ends in it, in either case: "plan.BMP" stays as
  // typed for a bitmap, while "plan.bmp" exported as jpeg becomes "plan.bmp.jpg".
  const Case cases[] = {
      {"plan", ExportFilter::ColouredJpeg, "plan.jpg"},         {"plan.BMP", ExportFilter::ColouredBitmap, "plan.BMP"},
      {"plan.bmp", ExportFilter::ColouredJpeg, "plan.bmp.jpg"}, {"plan.wmf", ExportFilter::Metafile, "plan.wmf.svg"},
      {"net.DAT", ExportFilter::EmtpDeck, "net.DAT"},           {"net.dat", ExportFilter::AtpDeck, "net.dat.atp"},
      {"n", ExportFilter::BlackWhiteBitmap, "n.bmp"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExportFileName(c.name, c.filter), c.file) << c.name;

  EXPECT_EQ(ExportFilterText(),
            "black-white bitmap (*.bmp);;Colored bitmap (*.bmp);;svg picture (*.svg);;EMTP input file (*.dat);;"
            "ATP input file (*.atp);;Colored jpeg (*.jpg)");
  // Filters count from 1, which leaves 0 for a text that is none of them. Both bitmap entries
  // share "*.bmp", so the round trip works only if the description is matched too.
  for (int filter = 1; filter <= kExportFilterCount; ++filter)
    EXPECT_EQ(ExportFilterOfText(ExportFilterTextOf(filter)), filter);
  EXPECT_EQ(ExportFilterOfText("all (*)"), 0);
}

class DiagramExportTest : public testing::ProgramDiagramTest {
 protected:
  DiagramExportTest() { exports.SetMessages(messages); }
  struct Written {
    std::filesystem::path file;
    PictureFileFormat format;
    bool coloured;
  };
  testing::TempFolder folder{"diagram_export"};
  std::vector<Written> pictures;
  bool pictureWritten = true;
  // The callback reads pictureWritten at each call, so a test can make the writer fail between two
  // exports. It captures this, and the members it uses are declared above, so they exist before
  // exports does and outlive it.
  DiagramExport exports{diagram, dialogs,
                        [this](const std::filesystem::path& file, PictureFileFormat format, bool coloured) {
                          pictures.push_back({file, format, coloured});
                          return pictureWritten;
                        }};
};

TEST_F(DiagramExportTest, PicturesGoToTheWindowInTheFilterFormatAndTheFolderFollows) {
  const std::filesystem::path sub = folder.path() / "pictures";
  EXPECT_TRUE(exports.Export(sub / "plan", ExportFilter::ColouredJpeg));
  EXPECT_TRUE(exports.Export(sub / "plan.BMP", ExportFilter::ColouredBitmap));
  EXPECT_TRUE(exports.Export(sub / "bw", ExportFilter::BlackWhiteBitmap));
  EXPECT_TRUE(exports.Export(sub / "v", ExportFilter::Metafile));
  ASSERT_EQ(pictures.size(), 4u);
  EXPECT_EQ(pictures[0].file, sub / "plan.jpg");
  EXPECT_EQ(pictures[0].format, PictureFileFormat::Jpeg);
  EXPECT_TRUE(pictures[0].coloured);
  EXPECT_EQ(pictures[1].file, sub / "plan.BMP");
  EXPECT_EQ(pictures[1].format, PictureFileFormat::Bitmap);
  EXPECT_TRUE(pictures[1].coloured);
  EXPECT_EQ(pictures[2].format, PictureFileFormat::Bitmap);
  EXPECT_FALSE(pictures[2].coloured);
  EXPECT_EQ(pictures[3].file, sub / "v.svg");
  EXPECT_EQ(pictures[3].format, PictureFileFormat::Svg);
  EXPECT_EQ(exports.Folder(), sub);
  // The svg entry is third in the filter list counted from 1, and the Metafile export was the last
  // one made.
  EXPECT_EQ(exports.FilterIndex(), 3);

  // The writer's refusal becomes the result of Export, and the message list stays empty: pictures
  // bring no remark about the solution.
  pictureWritten = false;
  EXPECT_FALSE(exports.Export(folder.path() / "x", ExportFilter::ColouredJpeg));
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(DiagramExportTest, ADeckIsWrittenWhateverTheSolutionAndItsMessageSaysWhetherToTrustIt) {
  PlaceSmallNetwork(100);
  struct Case {
    int applOp;
    const char* message;
  };
  // Three wordings cover the seven codes. The faults at all buses share the load flow's wording,
  // not that of the four single faults.
  const Case cases[] = {
      {ApplOpCode::Cleared, "Unsuccessful ! Solve the network first !"},
      {ApplOpCode::ThreePhaseFault, "Unsuccessful! Solve the network first ! A short circuit calculation will not do!"},
      {ApplOpCode::LineToLineFault, "Unsuccessful! Solve the network first ! A short circuit calculation will not do!"},
      {ApplOpCode::LineToEarthFault,
       "Unsuccessful! Solve the network first ! A short circuit calculation will not do!"},
      {ApplOpCode::LineToLineToEarthFault,
       "Unsuccessful! Solve the network first ! A short circuit calculation will not do!"},
      {ApplOpCode::LoadFlow, "You surely solved the network first !?"},
      {ApplOpCode::FaultAtAllBuses, "You surely solved the network first !?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.applOp);
    diagram.Calculation().applOp = c.applOp;
    for (const ExportFilter filter : {ExportFilter::EmtpDeck, ExportFilter::AtpDeck}) {
      host.messages.clear();
      // The code in the name, with the filter's extension, keeps a deck from an earlier round from
      // satisfying the check that the file exists.
      const std::filesystem::path name = folder.path() / ("deck" + std::to_string(c.applOp));
      EXPECT_TRUE(exports.Export(name, filter));
      EXPECT_TRUE(std::filesystem::exists(ExportFileName(name.string(), filter)));
      // Exactly one message per export, which is why the list is cleared in each round. The host
      // gets it with five blanks and the button's "OK" appended.
      EXPECT_EQ(host.messages, std::vector<std::string>{std::string(c.message) + "     OK"});
    }
  }
  EXPECT_TRUE(pictures.empty());

  // A deck that cannot be written says so, and the message still follows.
  host.messages.clear();
  dialogs.informed.clear();
  // The test never creates the folder "missing", so the file cannot be opened for writing.
  EXPECT_FALSE(exports.Export(folder.path() / "missing" / "deck", ExportFilter::AtpDeck));
  ASSERT_EQ(dialogs.informed.size(), 1u);
  EXPECT_NE(dialogs.informed.front().find("deck.atp"), std::string::npos) << dialogs.informed.front();
  EXPECT_EQ(host.messages.size(), 1u);
}

}  // namespace
}  // namespace netprot
