#include "app/mode_texts.h"

#include "base/text_pattern.h"

#include <array>
#include <initializer_list>
#include <string_view>

#include "base/text_case.h"

namespace hidora {

namespace {

// The association and the title search exist only in Chinese, the other modes
// only in English.
constexpr const wchar_t* kChineseSelfLine = L"快捷键%s控制Hidora的显示、隐藏。";
constexpr const wchar_t* kEnglishSelfLine = L"Press the hot key %s  to show or hide the Hidora itself.";

struct ModeTable {
  const wchar_t* plainLine;     // %s: main key
  const wchar_t* showKeyLine;   // %s: main key, then show key
  const wchar_t* selfLine;      // %s: own-window key
  const wchar_t* description;
  const wchar_t* caption;
};

// By the mode's stored number.
const std::array<ModeTable, kAttachModeCount> kModes = {{
    {L"关联成功后，快捷键%s用来控制关联程序的显示、隐藏。",
     L"关联成功后，快捷键%s用来控制关联程序的隐藏、%s来显示。", kChineseSelfLine,
     L"请在下面的文本框中输入需要控制的程序在任务栏上的按钮的标题，不一定要输入完整，"
     L"能够和其他的程序区分开就行（例如本程序就是Hidora）",
     L"关联"},
    {L"At any time, press the hot key %s to show or hide the current top-level window.",
     L"At any time, press the hot key %s to hide the current top-level window and %s to show them.",
     kEnglishSelfLine, L"In the current mode, the boss key automatically associated with the top-level window.",
     L"Useless"},
    {L"press the hot key %s to show or hide all windows in the blacklist.",
     L"press the hot key %s to hide all windows in the blacklist and %s to show them.", kEnglishSelfLine,
     L"Click the Edit button to edit the blacklist.", L"Edit"},
    {L"快捷键%s用来控制标题包含指定关键字的所有窗口的显示、隐藏。",
     L"快捷键%s用来控制标题包含指定关键字的所有窗口的隐藏、%s来显示。", kChineseSelfLine,
     L"本模式类似关联方式一，区别是每当您按下快捷键时才即时查找标题包含指定关键字的窗口并控制。"
     L"只有修改关键字时才需要保存，否则无需关联。",
     L"保存"},
    // The trailing blank of the plain line belongs to the text.
    {L"press the hot key %s to show or hide all windows outside the white list. ",
     L"press the hot key %s to hide all windows outside the white list and %s to show them.", kEnglishSelfLine,
     L"Click the Edit button to edit the white list.", L"Edit"},
}};

}  // namespace

std::wstring ActiveKeyList(const std::wstring& list) { return ToLowerCase(list + L";"); }

bool ApplyModeTexts(ModeTextForm form, const CConfigInfo& config, const ModeKeyTexts& keys, ModeTexts& texts,
                    std::wstring& strKeyList) {
  const AttachMode mode = config.nAttachType;
  if (!IsKnownMode(mode)) return false;
  const ModeTable& table = kModes[static_cast<std::size_t>(StoredNumber(mode))];

  const std::wstring firstLine = config.bUseSpecialKeyShow ? FillPattern(table.showKeyLine, {keys.strMain, keys.strShow})
                                                           : FillPattern(table.plainLine, {keys.strMain});
  texts.strHotKeys = firstLine + L"\r\n" + FillPattern(table.selfLine, {keys.strSelf});
  texts.strDescription = table.description;
  texts.strModeCaption = table.caption;

  switch (mode) {
    case AttachMode::kTopLevel:
      // This mode has no list: clear what the previous mode left in the edit box.
      if (form == ModeTextForm::kSettings) texts.strKeyword.clear();
      break;
    case AttachMode::kBlackList:
      texts.strKeyword = config.strBlackList;
      strKeyList = ActiveKeyList(config.strBlackList);
      break;
    case AttachMode::kTitleSearch:
      // Keywords are not settings: at start the list is the one empty keyword.
      if (form == ModeTextForm::kStart) strKeyList = ActiveKeyList(strKeyList);
      break;
    case AttachMode::kWhiteList:
      texts.strKeyword = config.strWhiteList;
      strKeyList = ActiveKeyList(config.strWhiteList);
      break;
    case AttachMode::kAssociated:
      break;
  }
  return true;
}

}  // namespace hidora
