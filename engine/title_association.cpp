/*
 * Turns typed text into the keyword list and rebuilds the candidate list from it.
 */
#include "engine/title_association.h"

#include "base/text_case.h"
#include "engine/hiding_engine.h"
#include "engine/window_records.h"

namespace hidora {

std::wstring KeyListFromTypedText(const std::wstring& typedText) {
  // For example, "  Mail " becomes "mail;".
  return ToLowerCase(TrimWhiteSpace(typedText)) + L";";
}

void AssociateByTitle(CHidingEngine& engine, const std::wstring& typedText) {
  engine.globals.g_strKeyList = KeyListFromTypedText(typedText);
  // Emptied before collecting, so old candidates do not survive the new keywords.
  engine.globals.g_lstCandidate.RemoveAll();
  CollectTitleMatches(engine);
}

}  // namespace hidora
