/*
 * Works out the program's name stem, counts the windows' start-up marks and decides whether the
 * program may close. The exit menu and the main window's close request share exitQuestionState_,
 * so a question answered through the menu is not asked again when the close request follows.
 */
#include "app/program_lifecycle.h"

#include <array>

namespace netprot {

// A name such as "prog.v2.exe" gives "prog"; without a dot the whole name is kept, because find
// then returns npos.
std::string ProgramNameStem(std::string_view executableFileName) {
  if (executableFileName.size() <= 1) return {};
  return std::string(executableFileName.substr(0, executableFileName.find('.')));
}

std::span<const WindowMarks> WindowCreationOrder() {
  static constexpr std::array<WindowMarks, 49> kOrder = {{
      {"Tpelmoo", "I"},        {"TRelayCurr", "r"},      {"TReportForm", "t"},     {"TPuForm", "u"},
      {"TDistrel", "dO"},      {"TDiagramForm", "g"},    {"TNoteForm", "n"},       {"TParamForm", "P"},
      {"TPQForm", "q"},        {"TMarkerForm", "m"},     {"TVoltPhasorForm", "V"}, {"TLineForm", "L"},
      {"TPolyRel", "P"},       {"TImpedanceForm", "I"},  {"TRXLineForm", "x"},     {"TRecloserForm", "R"},
      {"TCharForm", "u"},      {"TLocateForm", "L"},     {"TFindForm", "L"},       {"TSummingForm", "S"},
      {"TGridForm", "p"},      {"TSearchForm", "s"},     {"TCurrPhasorForm", ""},  {"TAllShortForm", "a"},
      {"TUnitsForm", "U"},     {"TDecimalsDlg", "d"},    {"TCopyGroupForm", "K"},  {"TTimeDiffForm", "d"},
      {"TCTForm", "Ctp"},      {"TLabelForm", "l"},      {"TTrLineForm", "p"},     {"TDmgCurveForm", "m"},
      {"TImpedCalcForm", "i"}, {"TConditionForm", "k"},  {"TFuseForm", "f"},       {"TCapForm", "c"},
      {"TFeederForm", "f"},    {"TLoadForm", "L"},       {"TScenarioForm", "S"},   {"TCompPhasorForm", "c"},
      {"TPolyHintForm", ""},   {"TMutualDataForm", "M"}, {"TLineDataForm", "m"},   {"TPQHelpForm", ""},
      {"TRelayCalcForm", "R"}, {"TPQEquForm", "p"},      {"TEquationForm", ""},    {"TEquationMenuForm", "e"},
      {"TDrawMenuForm", "d"},
  }};
  return kOrder;
}

// Each character is one mark, so "Ctp" adds three and an empty string adds none.
void StartupSequence::AddMarks(std::string_view marks) {
  const int before = progress_;
  progress_ += static_cast<int>(marks.size());
  // Exactly once: when this window's marks complete the count.
  if (before < kStartupMarks && progress_ >= kStartupMarks && onReady_) onReady_();
}

int ExitProtocol::AskSaveOnExit(const ExitContext& context) {
  int answer = kAnswerNo;
  const bool modified = context.commitEdit ? context.commitEdit() : context.modified;
  // One handle is the dummy alone, so an empty diagram without drawings skips the question and
  // leaves with the answer No.
  if ((context.componentHandles > 1 || context.graphicElements > 0) && modified && context.dialogs != nullptr) {
    switch (context.dialogs->Warn("Save diagram first ?", DialogButtons::YesNoCancel)) {
      case DialogAnswer::Yes:
        answer = kAnswerYes;
        break;
      case DialogAnswer::No:
        answer = kAnswerNo;
        break;
      default:
        answer = kAnswerCancel;
        break;
    }
  }
  // The tag of the exit item: the save command clears it when its file dialog is cancelled.
  bool exitTag = true;
  if (answer == kAnswerYes && context.save && !context.save()) exitTag = false;
  if (answer != kAnswerCancel && exitTag) {
    exitingFlag_ = true;
    if (context.showExiting) context.showExiting();
  } else {
    exitingFlag_ = false;
  }
  // Cancel stores 2, which equals kQuestionPending, so the next close request asks again. Yes with
  // a cancelled save stores 101, although 6 is still returned.
  exitQuestionState_ = exitTag ? answer : kSaveCancelled;
  return answer;
}

bool ExitProtocol::ExitMenuClick(const ExitContext& context) {
  exitingFlag_ = true;
  return AskSaveOnExit(context) != kAnswerCancel;
}

bool ExitProtocol::FormCloseQuery(const ExitContext& context) {
  int answer = 0;
  // When the menu has already stored 6 or 7, the answer stays 0 and the close proceeds. A stored
  // 101 refuses this one request and sets the state back to pending.
  if (exitQuestionState_ == kQuestionPending) answer = AskSaveOnExit(context);
  if (answer == kAnswerCancel || exitQuestionState_ == kSaveCancelled) {
    exitQuestionState_ = kQuestionPending;
    return false;
  }
  return true;
}

}  // namespace netprot
