/*
 * Carries out the mode button for the current hiding mode. The list modes edit a copy of the
 * stored list through the host, the title search stores the edit box's keywords, and the
 * association looks for candidate windows by title. Each path that changes something saves through
 * the host and sets the engine's active key list, so the change counts at the next press.
 */
#include "app/mode_button.h"

#include "base/text_case.h"
#include "engine/hiding_engine.h"
#include "engine/title_association.h"

namespace hidora {

namespace {

constexpr const wchar_t* kTipButtonUnused = L"In the current mode, this button is not used.";
constexpr const wchar_t* kTipKeywordSaved = L"保存完毕，当您按下快捷键时会即时查找窗口";
constexpr const wchar_t* kTipEnterTitle = L"请输入需要关联的程序在任务栏上按钮的标题";
constexpr const wchar_t* kTipAssociated = L"关联成功";
constexpr const wchar_t* kTipNotAssociated = L"关联失败";

// The community title is associated with a fixed list of its game windows
// (each quoted: the whole title must match) instead of a window search.
constexpr const wchar_t* kCommunityTitle = L"易游社区";
constexpr const wchar_t* kCommunityKeyList = L"易游社区;\"天津麻将\";\"斗地主\";\"砸红A\";\"酒吧骰子\";\"拱猪\"";

enum class ListKind { kBlack, kWhite };

// The host edits a copy, so a cancelled dialog leaves the stored list, the edit box and the active
// list untouched; on OK, "Foo;Bar" becomes the active list "foo;bar;".
void EditProgramList(CHidingEngine& engine, ModeTexts& texts, ModeButtonHost& host, ListKind kind) {
  std::wstring& stored = kind == ListKind::kBlack ? engine.config.strBlackList : engine.config.strWhiteList;
  std::wstring edited = stored;
  const bool ok = kind == ListKind::kBlack ? host.EditBlackList(edited) : host.EditWhiteList(edited);
  if (!ok) return;
  stored = edited;
  host.SaveConfig();
  texts.strKeyword = edited;
  engine.globals.g_strKeyList = ActiveKeyList(edited);
}

// Saves even an empty keyword, whose active list is then ";" alone.
void StoreKeywords(CHidingEngine& engine, ModeTexts& texts, ModeButtonHost& host) {
  TrimWhiteSpaceInPlace(texts.strKeyword);
  engine.globals.g_strKeyList = ActiveKeyList(texts.strKeyword);
  host.SaveConfig();
  host.ShowTip(kTipKeywordSaved);
}

void Associate(CHidingEngine& engine, ModeTexts& texts, ModeButtonHost& host) {
  TrimWhiteSpaceInPlace(texts.strKeyword);
  if (texts.strKeyword.empty()) {
    host.ShowTip(kTipEnterTitle);
    return;
  }
  // The candidate list is cleared before anything else, also on the fixed-list path, so an empty
  // list afterwards means no window matched.
  engine.globals.g_lstCandidate.RemoveAll();
  host.SaveConfig();
  if (texts.strKeyword == kCommunityTitle) {
    // The fixed list is only lower-cased, and no window search runs, so this path always reports
    // success.
    engine.globals.g_strKeyList = ToLowerCase(kCommunityKeyList);
    host.ShowTip(kTipAssociated);
    return;
  }
  AssociateByTitle(engine, texts.strKeyword);
  // Success is judged only by whether the title search left any candidate.
  host.ShowTip(engine.globals.g_lstCandidate.IsEmpty() ? kTipNotAssociated : kTipAssociated);
}

}  // namespace

void RunModeButton(CHidingEngine& engine, ModeTexts& texts, ModeButtonHost& host) {
  switch (engine.config.nAttachType) {
    // Shows a tip only: nothing is saved and no list changes.
    case AttachMode::kTopLevel:
      host.ShowTip(kTipButtonUnused);
      break;
    case AttachMode::kBlackList:
      EditProgramList(engine, texts, host, ListKind::kBlack);
      break;
    case AttachMode::kTitleSearch:
      StoreKeywords(engine, texts, host);
      break;
    case AttachMode::kWhiteList:
      EditProgramList(engine, texts, host, ListKind::kWhite);
      break;
    case AttachMode::kAssociated:
    default:  // a mode the program does not know acts as the association
      Associate(engine, texts, host);
      break;
  }
}

}  // namespace hidora
