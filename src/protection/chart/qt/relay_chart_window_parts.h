#pragma once

// The relay chart window's sizes and the small helpers its two source files share.

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QWidget>

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/measurement.h"
#include "platform/color.h"
#include "protection/chart/chart_window_controller.h"
#include "protection/chart/element_characteristic.h"
#include "protection/chart/relay_characteristic.h"

namespace netprot::relay_chart_window {

constexpr int kStartWidth = 412;
constexpr int kStartHeight = 470;
constexpr int kTitleTop = 2;
constexpr int kTitleHeight = 20;
constexpr int kChartTop = kTitleTop + kTitleHeight + 8;  // 8 pixels below the title box
constexpr int kEditHeight = 21;
constexpr int kButtonSize = 16;
// The damage-curve buttons and the negative-sequence caption at the right of the row above
// the chart.
constexpr int kRowRightGroupWidth = 3 * kButtonSize + 6 + 40;
constexpr int kLinesDelayMs = 400;
constexpr int kListWidth = 200;
constexpr int kListWidthLimit = 300;
constexpr int kListHeightLimit = 658;

inline QColor ToQColor(Color c) { return QColor(c.Red(), c.Green(), c.Blue()); }

inline void SetTextColour(QWidget& widget, Color colour) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::WindowText, ToQColor(colour));
  palette.setColor(QPalette::ButtonText, ToQColor(colour));
  palette.setColor(QPalette::Text, ToQColor(colour));
  widget.setPalette(palette);
}

inline QLineEdit* ReadOnlyEdit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setReadOnly(true);
  edit->setFocusPolicy(Qt::NoFocus);
  return edit;
}

// Shows or hides a panel of the window. A panel hidden with the keyboard in it leaves the
// keyboard nowhere: passed on, it would land in the window's next control (the title box,
// its text selected) and the next key would overwrite what the user did not choose.
inline void SetPanelVisible(QWidget& panel, bool visible) {
  QWidget* focus = QApplication::focusWidget();
  if (!visible && focus != nullptr && (focus == &panel || panel.isAncestorOf(focus))) focus->clearFocus();
  panel.setVisible(visible);
}

// Fault results the relays evaluate on show: a single fault's, not the sequence impedances'.
inline bool FaultResultsShown(const TCompSet& diagram) { return RelayFaultResultsShown(diagram.Calculation()); }

inline ChartTransformerState TransformerOf(TComp& relay) {
  const TComp* ct = FindRelaysOfGroup(relay).transformer;
  if (ct == nullptr) return {};
  return {static_cast<int>(ct->GetPar(CurrentTransformerPar::Connection)),
          static_cast<int>(ct->GetPar(CurrentTransformerPar::RelaySettingMode))};
}

// The palette the grid colour is picked from: the chart's sixteen colours.
inline QImage GridPalette() {
  constexpr int kCell = 16;
  QImage palette(4 * kCell, 4 * kCell, QImage::Format_RGB32);
  QPainter painter(&palette);
  for (int k = 0; k < 16; ++k)
    painter.fillRect((k % 4) * kCell, (k / 4) * kCell, kCell, kCell,
                     ToQColor(ChartColorNumber(static_cast<float>(k + 1))));
  return palette;
}

}  // namespace netprot::relay_chart_window
