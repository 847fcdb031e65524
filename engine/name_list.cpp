/*
 * Every change updates both the ordered vector and the lookup set together.
 */
#include "engine/name_list.h"

namespace hidora {

void NameList::AddTail(const std::wstring& name) {
  names_.push_back(name);
  index_.insert(name);
}

void NameList::RemoveAll() {
  names_.clear();
  index_.clear();
}

}  // namespace hidora
