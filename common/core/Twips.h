#pragma once

#include <QtGlobal>

// Designed sizes and positions are in twips; the screen counts 15 twips to the pixel.
namespace Twips {

constexpr int perPixel = 15;
// Paper and printers count 1440 twips to the inch.
constexpr double perInch = 1440.0;

inline int toPixels(int twips)
{
    return qRound(double(twips) / perPixel);
}

constexpr int fromPixels(int pixels)
{
    return pixels * perPixel;
}

} // namespace Twips
