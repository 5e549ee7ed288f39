#pragma once

// The maker's addresses and texts, kept in one place. The mail and web
// addresses lie in the reserved example.org domain.
namespace Settings {

inline constexpr const char* ContactMailAddress = "tessarine@example.org";
inline constexpr const char* ContactMailAddress2 = "tessarine.author@example.org";
inline constexpr const char* WebSiteAddress = "https://www.example.org/tessarine/";
inline constexpr const char* WebSiteAddress2 = "https://tessarine.example.org/programs.html";
inline constexpr const char* WallpaperSiteAddress = "https://wallpapers.example.org/";

inline constexpr const char* ProgramName = "Tessarine";
inline constexpr const char* VersionText = "Version 2.4, released on 12.05.2003";

// The about window's sentences on the author and the author's programs.
inline constexpr const char* AuthorText = "Written by the Tessarine developers.";
inline constexpr const char* ProgramsText =
    "Visit my site to see all my programs: Tessarine, Mosaic Mill and Tangram Tower.";

} // namespace Settings
