// Where one copy's journal of hidden windows lives: replaced whole (a reader
// sees the old text or the new one, never a mix), or removed.
#pragma once

#include <string_view>

namespace hidora {

class JournalStore {
 public:
  virtual ~JournalStore() = default;
  virtual bool Write(std::string_view bytes) = 0;
  virtual void Remove() = 0;
  // Nothing is owed any more; `bytes` is the journal that says so. A store may
  // remove its file (this one does) or keep it holding those bytes, ready for
  // the next hide.
  virtual bool WriteNothingOwed(std::string_view bytes) {
    static_cast<void>(bytes);
    Remove();
    return true;
  }
};

}  // namespace hidora
