// The interpreter's product name, version and release date, as its banner,
// its start-up constants and its window titles show them.
#pragma once

inline constexpr const char k_product_name[] = "Oxlin";
inline constexpr const char k_product_version[] = "1.26";
inline constexpr const char k_product_date[] = "2024/Nov/30";
