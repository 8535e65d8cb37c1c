/*
 * Turns graphical elements into pairs of a tag line and a value line, and reads such pairs back
 * into elements. Writing walks the element list and appends the pairs to one TextList, which goes
 * to a file or to the diagram's lines. Reading splits the bytes into lines, repairs the memo texts
 * and then creates the elements one after another. The order of tags matters: tag 1 starts an
 * element, and tag 2 resets the anchor that tag 10 sets. A value that cannot be read costs at most
 * its own element, not the rest of the file.
 */
#include "graphics/graphics_lines.h"

#include <limits>

#include "graphics/graphiq.h"
#include "platform/regular_file.h"
#include "platform/text_file.h"

namespace netprot {

namespace {

constexpr int kFirstTag = 1;
constexpr int kLastTag = 10;
constexpr std::size_t kLongestFaceName = 255;
// Graphics files are small; a larger one is not one.
constexpr std::uintmax_t kLargestGraphicsFile = 16u << 20;
// Reads back as a literal question mark; the reader does not turn it into an empty text again.
constexpr char kEmptyText[] = "?";

void AddPair(TextList& lines, int tag, std::string value) {
  lines.push_back(std::to_string(tag));
  lines.push_back(std::move(value));
}

// A memo's line breaks as bare LFs (a CR would end the value line).
std::string WithBareLineFeeds(std::string_view text) {
  // A CR before an LF is dropped and a lone CR becomes an LF, so "a\r\nb" and "a\rb" both give
  // "a\nb".
  std::string value;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      value += text[i];
    } else if (i + 1 >= text.size() || text[i + 1] != '\n') {
      value += '\n';
    }
  }
  return value;
}

// An LF that already follows a CR is left alone, so a second pass changes nothing: "a\nb" and
// "a\r\nb" both give "a\r\nb".
std::string WithCrLf(std::string_view text) {
  std::string value;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) value += '\r';
    value += text[i];
  }
  return value;
}

std::string TextValue(const TGraphel& element, bool keepBreaks) {
  if (element.text.empty()) return kEmptyText;
  return keepBreaks ? element.text : WithBareLineFeeds(element.text);
}

bool IntField(const std::vector<std::string>& fields, std::size_t index, std::int32_t& value) {
  return index < fields.size() && GraphTextToInt(fields[index], value);
}

// All four numbers or none: "10;20;30" sets every corner to 0. The anchor follows the first corner
// here, which holds until a tag 10 replaces it.
void ReadCorners(TGraphel& e, std::string_view value) {
  const std::vector<std::string> fields = SplitGraphFields(value);
  std::int32_t v[4] = {};
  const bool ok =
      IntField(fields, 0, v[0]) && IntField(fields, 1, v[1]) && IntField(fields, 2, v[2]) && IntField(fields, 3, v[3]);
  e.x1 = ok ? v[0] : 0;
  e.y1 = ok ? v[1] : 0;
  e.x2 = ok ? v[2] : 0;
  e.y2 = ok ? v[3] : 0;
  e.anchorX = e.x1;
  e.anchorY = e.y1;
}

// Fewer than four fields leave the font that CreateGraphel gave the element. Empty fields do not
// count, so ";1;10;0" has three and is ignored as a whole.
void ReadFont(TGraphel& e, std::string_view value) {
  const std::vector<std::string> fields = SplitGraphFields(value);
  if (fields.size() <= 3) return;
  e.font.name = fields[0].substr(0, kLongestFaceName);
  std::int32_t number = 0;
  // The style is a sum of bits, 1 for bold and 2 for italic, so 3 is both; anything outside 1 to 3
  // becomes 0, plain.
  e.font.style = IntField(fields, 1, number) && number >= 1 && number <= 3 ? number : 0;
  if (IntField(fields, 2, number)) e.font.size = number;
  if (IntField(fields, 3, number)) e.font.colour = number;
}

void ReadAnchor(TGraphel& e, std::string_view value) {
  const std::vector<std::string> fields = SplitGraphFields(value);
  std::int32_t x = 0;
  std::int32_t y = 0;
  if (IntField(fields, 0, x) && IntField(fields, 1, y)) {
    e.anchorX = x;
    e.anchorY = y;
  } else {
    // Falls back to the corner read so far, so tag 2 has to come before tag 10.
    e.anchorX = e.x1;
    e.anchorY = e.y1;
  }
}

// One tag's value given to the current element.
void ReadTagValue(TGraphel& e, int tag, const std::string& value) {
  std::int32_t number = 0;
  // A number that fails to parse leaves the element's field as it was.
  const bool isInt = GraphTextToInt(value, number);
  switch (tag) {
    case 2:
      ReadCorners(e, value);
      break;
    case 3:
      if (isInt) e.penColor = number;
      break;
    case 4:
      if (isInt) e.fillColor = number;
      break;
    case 5:
      if (isInt) e.penWidth = number;
      break;
    case 6:
      if (isInt) e.direction = number;
      break;
    case 7:
      if (isInt) e.lineOrientation = number;
      break;
    case 8:
      e.text = value;
      break;
    case 9:
      ReadFont(e, value);
      break;
    case 10:
      ReadAnchor(e, value);
      break;
    default:
      break;
  }
}

}  // namespace

// The value is set to 0 before parsing, so a caller sees 0 after a failure and not its earlier
// number.
bool GraphTextToInt(std::string_view text, std::int32_t& value) {
  value = 0;
  std::size_t at = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) at = 1;
  if (at >= text.size()) return false;
  long long number = 0;
  for (; at < text.size(); ++at) {
    const char ch = text[at];
    if (ch < '0' || ch > '9') return false;
    number = number * 10 + (ch - '0');
    // Checked at every digit, so the 64-bit sum cannot overflow on a long text. 2147483648 still
    // passes here because "-2147483648" is valid; without the sign the test after the loop refuses
    // it.
    if (number > static_cast<long long>(std::numeric_limits<std::int32_t>::max()) + 1) return false;
  }
  if (negative) number = -number;
  if (number > std::numeric_limits<std::int32_t>::max()) return false;
  value = static_cast<std::int32_t>(number);
  return true;
}

std::vector<std::string> SplitGraphFields(std::string_view value) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (start <= value.size()) {
    std::size_t end = value.find(';', start);
    if (end == std::string_view::npos) end = value.size();
    // "a;;b;" gives "a" and "b", so a field's index counts the non-empty fields before it.
    if (end > start) fields.emplace_back(value.substr(start, end - start));
    start = end + 1;
  }
  return fields;
}

void WriteGraphelLines(const TGraphel& e, TextList& lines, int xOffset, bool keepBreaks) {
  const auto text = [](auto v) { return std::to_string(v); };
  AddPair(lines, 1, text(e.kind));
  AddPair(lines, 2, text(e.x1 + xOffset) + ";" + text(e.y1) + ";" + text(e.x2 + xOffset) + ";" + text(e.y2));
  AddPair(lines, 3, text(e.penColor));
  AddPair(lines, 4, text(e.fillColor));
  AddPair(lines, 5, text(e.penWidth));
  AddPair(lines, 6, text(e.direction));
  // Tag 7 is written for lines alone, tags 8 and 9 for texts and memos alone; the reader keeps the
  // element's defaults for tags it does not meet.
  if (e.kind == kGraphelLine) AddPair(lines, 7, text(e.lineOrientation));
  if (e.IsText()) {
    AddPair(lines, 8, TextValue(e, keepBreaks));
    AddPair(lines, 9, e.font.name + ";" + text(e.font.style) + ";" + text(e.font.size) + ";" + text(e.font.colour));
  }
  AddPair(lines, 10, text(e.anchorX + xOffset) + ";" + text(e.anchorY));
}

TextList GraphicsToLines(const TGraphiq& graphics) {
  TextList lines;
  for (const auto& element : graphics.Elements()) WriteGraphelLines(*element, lines, 0, false);
  return lines;
}

TextList LinesToGraphics(const TextList& source) {
  TextList lines;
  lines.reserve(source.size());
  for (std::size_t i = 0; i < source.size(); ++i) {
    // Values stand at odd indexes. The parity test keeps a value "8", such as a pen width in the
    // pair "5", "8", from passing for the text tag and altering the tag line after it.
    const bool textValue = i >= 1 && (i - 1) % 2 == 0 && source[i - 1] == "8";
    if (!textValue)
      lines.push_back(source[i]);
    else
      lines.push_back(source[i].empty() ? std::string(kEmptyText) : WithCrLf(source[i]));
  }
  return lines;
}

int ReadGraphicsPairs(TGraphiq& graphics, const TextList& lines) {
  if (lines.size() < 4) return 0;
  int created = 0;
  // Stays valid while more elements are created, since the list holds each element through its own
  // pointer.
  TGraphel* current = nullptr;
  // A last line without a partner is left out.
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
    std::int32_t tag = 0;
    // Skips the value line together with the unknown tag, so the pairing stays in step.
    if (!GraphTextToInt(lines[i], tag) || tag < kFirstTag || tag > kLastTag) continue;
    const std::string& value = lines[i + 1];
    if (tag == 1) {
      std::int32_t kind = 0;
      // An unknown kind clears the current element, so the pairs that follow are dropped instead
      // of overwriting the element before.
      current = GraphTextToInt(value, kind) && kind >= kGraphelRectangle && kind <= kGraphelMemo
                    ? &graphics.CreateGraphel(kind)
                    : nullptr;
      if (current != nullptr) ++created;
    } else if (current != nullptr) {
      ReadTagValue(*current, tag, value);
    }
  }
  // One announcement for the whole batch, after the last value is in place.
  if (created > 0) graphics.Changed();
  return created;
}

TextList SplitGraphicsFileLines(std::string_view bytes) {
  TextList lines;
  // With any CR in the bytes, "a\r\nb\nc\r\n" gives "a" and "b\nc". A line end at the very end
  // adds no empty line.
  const char end = bytes.find('\r') == std::string_view::npos ? '\n' : '\r';
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t stop = bytes.find(end, at);
    if (stop == std::string_view::npos) {
      lines.emplace_back(bytes.substr(at));
      break;
    }
    lines.emplace_back(bytes.substr(at, stop - at));
    at = stop + 1;
    if (end == '\r' && at < bytes.size() && bytes[at] == '\n') ++at;
  }
  return lines;
}

GraphicsFileResult SaveGraphicsFile(const std::filesystem::path& path, const TGraphiq& graphics) {
  GraphicsFileResult result;
  const TextList lines = GraphicsToLines(graphics);
  // A single element already gives at least 14 lines.
  if (lines.size() <= 3) return result;  // no element: nothing to write, nothing to say
  TextFileWriter file;
  for (const std::string& line : lines) file.AddLine(line);
  const FileWriteResult written = file.Commit(path);
  result.ok = written.ok;
  result.elements = result.ok ? static_cast<int>(graphics.Count()) : 0;
  // With ok false, the message tells a failed write from an empty drawing, for which it stays
  // empty.
  if (!result.ok) result.message = "The graphical elements were not saved. " + written.error;
  return result;
}

GraphicsFileResult OpenGraphicsFile(const std::filesystem::path& path, TGraphiq& graphics) {
  GraphicsFileResult result;
  // A missing file adds nothing, quietly; one that is there but cannot be read is a
  // failure the user is told of, not an empty drawing.
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return result;
  const RegularFileRead read = ReadRegularFile(path, kLargestGraphicsFile);
  if (!read.ok()) {
    result.message = "Cannot read \"" + path.filename().string() + "\": " + read.problem;
    return result;
  }
  result.elements = ReadGraphicsPairs(graphics, LinesToGraphics(SplitGraphicsFileLines(read.bytes)));
  result.ok = result.elements > 0;
  return result;
}

void GraphicsFileOwners::GraphicsToDiagramFile(const TCompSet& /*diagram*/, TextList& lines) {
  // Replaces whatever the list held.
  lines = GraphicsToLines(graphics_);
}

void GraphicsFileOwners::GraphicsFromDiagramFile(TCompSet& /*diagram*/, const TextList& lines) {
  ReadGraphicsPairs(graphics_, LinesToGraphics(lines));
}

}  // namespace netprot
