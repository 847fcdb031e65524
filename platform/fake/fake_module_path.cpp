/*
 * Supplies a test-chosen executable path and decodes ANSI bytes as Windows-1252.
 */
#include "platform/fake/fake_module_path.h"

#include "base/text_encoding.h"

namespace hidora {

std::wstring FakeModulePath::DecodeAnsi(std::string_view bytes) const { return DecodeWindows1252(bytes); }

}  // namespace hidora
