// The program's version, shown by --version of every program, by the About window and carried by the package.
#pragma once

namespace kasmon {

inline constexpr const char* kVersion = "6.55";
inline constexpr const char* kVersionDate = "22.05.2020";

}  // namespace kasmon
