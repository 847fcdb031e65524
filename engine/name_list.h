// An ordered list of program names with constant-time "contains": the
// window-owner scan asks "listed yet?" for every titled window, and mode 4 asks
// "to be hidden?" for every running process.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

namespace hidora {

class NameList {
 public:
  using const_iterator = std::vector<std::wstring>::const_iterator;

  // Exact comparison, with case: callers store names already lower-cased.
  bool Contains(const std::wstring& name) const { return index_.count(name) != 0; }
  void AddTail(const std::wstring& name);
  void RemoveAll();

  std::size_t GetCount() const { return names_.size(); }
  bool IsEmpty() const { return names_.empty(); }
  const_iterator begin() const { return names_.begin(); }
  const_iterator end() const { return names_.end(); }

 private:
  std::vector<std::wstring> names_;
  std::unordered_set<std::wstring> index_;
};

}  // namespace hidora
