#pragma once

// The maker's addresses and texts, kept in one place. The mail and web
// addresses lie in the reserved example.org domain.
namespace Settings {

inline constexpr const char* ContactMailAddress = "tessarine@example.org";
inline constexpr const char* ContactMailAddress2 = "tessarine.author@example.org";
inline constexpr const char* WebSiteAddress = "https://www.example.org/tessarine/";
inline constexpr const char* WebSiteAddress2 = "https://tessarine.example.org/programs.html";
inline constexpr const char* WallpaperSiteAddress = "https://wallpapers.example.org/";

} // namespace Settings
