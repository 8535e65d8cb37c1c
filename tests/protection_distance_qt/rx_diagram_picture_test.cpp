// The R-X diagram painted offscreen: a mho relay with a polygonal relay at the end of an
// impedance line, a load zone, the loop point of an earth fault and two markers, saved as
// a PNG file.

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "../protection_distance/distance_relay_fixture.h"
#include "../protection_distance/recording_surroundings.h"
#include "model/kinds/lines.h"
#include "protection/distance/distance_model.h"
#include "protection/distance/overlay_items.h"
#include "protection/distance/qt/rx_diagram_view.h"
#include "rx_picture_checks.h"
#include "temp_folder.h"

namespace netprot {
namespace {

using testing::PixelsOf;

class RxDiagramPicture : public testing::DistanceRelayTest {};

TEST_F(RxDiagramPicture, MhoAndPolygonRelaysLoadZoneLineLoopAndMarkers) {
  // The mho relay: zones of 4, 8 and 12 ohm at 75 degrees, 2-pixel pens.
  mho.PutPar(MhoPar::Zang, 75.0f);
  for (int k = 1; k <= 3; ++k) MhoZone(false, k, 4.0f * k, 0.4f * (k - 1));
  mho.PutPar(kMhoSlots.phaseThickness, static_cast<float>(EncodeThickness({2, 2, 2, 2, 2, 2})));
  // Its forward load zone: 20 kV at 30 MVA is 13.3 ohm.
  testing::ForwardLoadZone(mho, kMhoSlots, 30.0f, 5.0f);
  // The loop a-g after the earth fault at 2 + j5 ohm; loops b and c carry no value.
  const int n = mho.Results().GetNvar();
  mho.Results().PutVar(1, "test", 2.0f);
  mho.Results().PutVar(2, "test", 5.0f);
  for (int p = 1; p < 3; ++p) {
    mho.Results().PutVar(1 + p * n, "test", 1.015625f);
    mho.Results().PutVar(2 + p * n, "test", 0.5078125f);
  }
  PutMarkerText(mho, "M1\\ R = 6 Ohm\\ X = 2 Ohm\\   ( 1 )\\both\\point\\0\\-18\\"
                     "M2\\ Z = 9 Ohm\\ \xD8 = 100 deg\\   ( 6 )\\both\\point\\0\\-18\\");
  // The polygonal relay, 5 ohm wide zones, at the end of the line.
  Shape(75.0f, 15.0f, 5.0f, 30.0f, 1.0f);
  PolygonZone(false, 1, 3.0f, 3.0f, 0.0f);
  PolygonZone(false, 2, 5.0f, 5.0f, 0.3f);
  TComp& line = Place("Trline_d_img", 400, 300);
  line.PutPar(LinePar::R1, 0.2f);
  line.PutPar(LinePar::X1, 0.6f);
  line.PutPar(LinePar::Length, 10.0f);
  line.PutPar(LinePar::Parall, 1.0f);

  DistanceModels models(diagram);
  RxDiagram rx(models.mho, diagram);
  rx.options.lineMarkers = true;
  models.mho.Relays().Restart(mho);
  rx.SetCollecting(true);
  rx.BranchClicked(line, 0);
  rx.MultiRelButClick(true);
  rx.RelayClicked(polygon);
  ASSERT_EQ(rx.PositionSquares().size(), 2u);
  rx.OhmImgClick(1);
  ASSERT_EQ(models.mho.Relays().Count(), 2);

  // The markers are drawn while the multi-relay button is up; the list keeps both relays.
  rx.options.multiRelay = false;
  testing::RecordingSurroundings surroundings;
  DistanceWindowController controller(models.mho, rx, surroundings);
  RxDiagramView view(controller);
  view.resize(480, 480);
  view.Redraw();
  const QImage picture = view.Picture();
  ASSERT_EQ(picture.width(), 480);
  const testing::TempFolder folder("rx_diagram_picture");
  const std::filesystem::path file = folder.path() / "rx_diagram_mho_polygon.png";
  ASSERT_TRUE(picture.save(QString::fromStdString(file.string()), "PNG"));
  EXPECT_GT(std::filesystem::file_size(file), 1000u);

  EXPECT_GT(PixelsOf(picture, qRgb(255, 0, 0)), 200) << "zone 1 of both relays, the loop a and marker 1";
  EXPECT_GT(PixelsOf(picture, qRgb(0, 128, 0)), 200) << "zone 2 and the impedance line";
  EXPECT_GT(PixelsOf(picture, qRgb(255, 0, 255)), 100) << "zone 3";
  EXPECT_GT(PixelsOf(picture, qRgb(0, 0, 255)), 10) << "marker 2, a blue symbol";
}

}  // namespace
}  // namespace netprot
