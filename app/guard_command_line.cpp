/*
 * Reads a helper tail after trimming its outer spaces and tabs: "--restore-all" alone, or
 * "--guard", then a blank, then a decimal process id; any other tail leaves the result at kNone
 * with watched 0.
 */
#include "app/guard_command_line.h"

#include <cstdint>

#include "base/text_case.h"

namespace hidora {
namespace {

std::wstring_view Trimmed(std::wstring_view text) {
  while (!text.empty() && (text.front() == L' ' || text.front() == L'\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == L' ' || text.back() == L'\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

HelperCommand ParseHelperCommand(std::wstring_view tail) {
  HelperCommand command;
  tail = Trimmed(tail);
  if (EqualsIgnoreCase(tail, L"--restore-all")) {
    command.kind = HelperCommand::Kind::kRestoreAll;
    return command;
  }
  constexpr std::wstring_view kGuard = L"--guard";
  // The tail must be longer than "--guard", so the blank check below never reads past its end.
  if (tail.size() <= kGuard.size() || !EqualsIgnoreCase(tail.substr(0, kGuard.size()), kGuard)) return command;
  if (tail[kGuard.size()] != L' ' && tail[kGuard.size()] != L'\t') return command;
  const std::wstring_view number = Trimmed(tail.substr(kGuard.size()));
  // Ten digits at most keep the sum within 64 bits (at most 9999999999); values above 4294967295
  // are refused below.
  if (number.empty() || number.size() > 10) return command;
  std::uint64_t value = 0;
  for (wchar_t c : number) {
    if (c < L'0' || c > L'9') return command;
    value = value * 10 + static_cast<unsigned>(c - L'0');
  }
  if (value == 0 || value > 0xFFFFFFFFu) return command;
  command.kind = HelperCommand::Kind::kGuard;
  command.watched = static_cast<ProcessId>(value);
  return command;
}

}  // namespace hidora
