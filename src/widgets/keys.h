#pragma once

// Key codes as the screens speak of them.
namespace keys {
inline constexpr int kEnter = 13;
inline constexpr int kEscape = 27;
inline constexpr int kUp = 38;
inline constexpr int kDown = 40;
inline constexpr int kMenu = 93; // the context-menu key
inline constexpr int kF1 = 112;  // F1..F6 are 112..117
int code(int qtKey);             // 0 for keys without a code here
} // namespace keys
