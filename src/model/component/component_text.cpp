/*
 * Cleans texts by overwriting banned characters with blanks, so their length never changes, and
 * converts between a ';'-joined list and its separate texts. Label captions pass through the same
 * cleaning in SetCaption.
 */
#include "model/component/component_text.h"

#include "model/component/component_label.h"

namespace netprot {

namespace {

std::string Blanked(std::string_view text, std::string_view banned) {
  std::string out(text);
  for (char& c : out)
    if (banned.find(c) != std::string_view::npos) c = ' ';
  return out;
}

}  // namespace

std::string CleanFieldText(std::string_view text) { return Blanked(text, ";\r\n"); }

std::string CleanTextParam(std::string_view text) { return Blanked(text, ";\r\n\xA4"); }

std::string CleanJoinedTexts(std::string_view text) { return Blanked(text, "\r\n\xA4"); }

std::vector<std::string> SplitJoinedTexts(std::string_view joined) {
  std::vector<std::string> texts;
  std::size_t start = 0;
  // Empty texts between separators are kept: "a;;b" gives "a", "" and "b". After a closing ';'
  // start equals the size, so no extra empty text is added.
  while (start < joined.size()) {
    const std::size_t end = joined.find(';', start);
    if (end == std::string_view::npos) {
      texts.emplace_back(joined.substr(start));
      break;
    }
    texts.emplace_back(joined.substr(start, end - start));
    start = end + 1;
  }
  return texts;
}

std::string JoinTexts(const std::vector<std::string>& texts) {
  std::string joined;
  for (const std::string& text : texts) {
    joined += text;
    joined += ';';
  }
  return joined;
}

void ComponentLabel::SetCaption(std::string_view caption) { caption_ = CleanFieldText(caption); }

}  // namespace netprot
