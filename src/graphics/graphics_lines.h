#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/graphel.h"
#include "model/diagram/diagram_file.h"

namespace netprot {

class TGraphiq;

// The element lines: pairs of a tag line ("1" to "10") and its value line, the same in a
// graphics file (".grf"), in the diagram file (each behind '^') and in the element copy of
// the drawing window. No value line is ever empty: an empty text is written as "?".

// `GraphTextToInt`: an optional '-' and one or more digits within the 32-bit range.
bool GraphTextToInt(std::string_view text, std::int32_t& value);
// `SplitGraphFields`: the value split at ';', empty fields dropped.
std::vector<std::string> SplitGraphFields(std::string_view value);

// `WriteGraphelLines`: appends the pairs of one element; `xOffset` moves x1, x2 and the
// anchor; `keepBreaks` keeps a memo's CR LF (the element copy), else a memo's line breaks
// become bare LFs inside its one value line.
void WriteGraphelLines(const TGraphel& element, TextList& lines, int xOffset, bool keepBreaks);
// `GraphicsToLines`: every element, back to front.
TextList GraphicsToLines(const TGraphiq& graphics);
// `LinesToGraphics`: the lines of a file with memo texts repaired (an empty text value
// becomes "?", a bare LF becomes CR LF).
TextList LinesToGraphics(const TextList& source);
// `ReadGraphicsPairs`: appends the elements the pairs describe; gives how many.
int ReadGraphicsPairs(TGraphiq& graphics, const TextList& lines);

// The lines of a graphics file: a CR ends a line and an LF right after it is skipped, so a
// bare LF stays inside its line; a file without any CR is split at LF.
TextList SplitGraphicsFileLines(std::string_view bytes);

struct GraphicsFileResult {
  bool ok = false;
  int elements = 0;     // elements written or added
  std::string message;  // for the user: a file that could not be written or read
};
// Saves every element through an atomic replacement; nothing is written without elements,
// and that is no failure to tell of.
GraphicsFileResult SaveGraphicsFile(const std::filesystem::path& path, const TGraphiq& graphics);
// Adds the elements of a file to those present; a missing file or one without elements adds
// nothing and says nothing.
GraphicsFileResult OpenGraphicsFile(const std::filesystem::path& path, TGraphiq& graphics);

// The diagram file's owner of the graphical elements: the elements are written as the
// diagram's '^' lines and the lines read are added to the elements present. The other
// sections are kept.
class GraphicsFileOwners : public KeepingFileOwners {
 public:
  explicit GraphicsFileOwners(TGraphiq& graphics) : graphics_(graphics) {}
  void GraphicsToDiagramFile(const TCompSet& diagram, TextList& lines) override;
  void GraphicsFromDiagramFile(TCompSet& diagram, const TextList& lines) override;

 private:
  TGraphiq& graphics_;
};

}  // namespace netprot
