#pragma once

#include <QListWidget>
#include <QTableWidget>
#include <functional>
#include <optional>

namespace netprot {

// A cell whose data under this role is true gets a red "?" drawn over it.
inline constexpr int kQueryMarkRole = Qt::UserRole + 1;

// A settings grid's cells (those of `column` only, when given) hand their text to the
// window's rules after every key, as the grids run their key-up rules while the user types.
// The rules answer with the text the cell keeps (characters a relay text refuses are
// dropped), or nothing when the cell cannot be edited; the editor then shows that text.
// A key released in the editor (the program's key codes of '.' and ','): the text the cell
// now holds, or nothing when the key changes nothing. A cell marked by `kQueryMarkRole`
// gets its red "?".
using SettingsCellEdited = std::function<std::optional<QString>(int row, int col, const QString& text)>;
using SettingsKeyReleased = std::function<std::optional<QString>(int row, int col, int key)>;
void EditSettingsCells(QTableWidget& grid, SettingsCellEdited edited, SettingsKeyReleased released = nullptr,
                       int column = -1);

// A picker of the settings window: the group, curve or show choice lines, 16 pixels
// apart, in a small panel over the grid; a click chooses a line. It never takes the
// keyboard from the grid.
class PickerList final : public QListWidget {
  Q_OBJECT

 public:
  PickerList(QWidget* parent, const char* name);
  // Shows the lines with the panel's top left corner at `at`, moved left as far as the
  // window needs to hold it whole; the lines `refused` says so are drawn silver.
  void Open(const QStringList& lines, QPoint at, const QColor& colour,
            const std::function<bool(int line)>& refused = nullptr);
  std::function<void(int line)> chosen;
};

}  // namespace netprot
