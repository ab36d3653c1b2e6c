#include "Contrast.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

double Linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return 0.2126 * Linear(rgb.red()) + 0.7152 * Linear(rgb.green()) + 0.0722 * Linear(rgb.blue());
}

double RatioOf(double a, double b) {
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

int Lightness(const QColor& colour) {
  return colour.toHsl().lightness();
}

// The 256 shades of one colour by lightness, with their luminance; the
// colour itself stands at its own lightness, so that a colour that needs no
// change comes back exactly.
class Shades {
 public:
  explicit Shades(const QColor& colour) : own(Lightness(colour)) {
    const QColor hsl = colour.toHsl();
    for (int lightness = 0; lightness < 256; ++lightness) {
      const QColor shade = lightness == own
                               ? colour.toRgb()
                               : QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), lightness);
      colours[lightness] = shade.toRgb();
      luminances[lightness] = Luminance(shade);
    }
  }

  const QColor& At(int lightness) const { return colours[lightness]; }
  double LuminanceAt(int lightness) const { return luminances[lightness]; }
  int Own() const { return own; }

  // The lightness nearest the colour's own whose shade stands `ratio` to 1
  // against `luminance`; of two as near, the one that stands out more.
  int Nearest(double luminance, double ratio) const {
    const auto contrast = [&](int lightness) {
      return lightness >= 0 && lightness < 256 ? RatioOf(luminances[lightness], luminance) : 0.0;
    };
    for (int step = 0; step < 256; ++step) {
      const int darker = own - step;
      const int lighter = own + step;
      if (std::max(contrast(darker), contrast(lighter)) >= ratio) {
        return contrast(darker) >= contrast(lighter) ? darker : lighter;
      }
    }
    // Past what black or white reach: the end of the scale that comes closest.
    return contrast(0) >= contrast(255) ? 0 : 255;
  }

 private:
  int own;
  std::array<QColor, 256> colours;
  std::array<double, 256> luminances{};
};

}  // namespace

namespace Contrast {

double Ratio(const QColor& a, const QColor& b) {
  return RatioOf(Luminance(a), Luminance(b));
}

QColor NearestShade(const QColor& colour, const QColor& background, double ratio) {
  const Shades shades(colour);
  return shades.At(shades.Nearest(Luminance(background), ratio));
}

Box NearestLegible(const Box& box, const QColor& surround) {
  const Shades fills(box.fill);
  const Shades texts(box.text);
  const double around = Luminance(surround);
  Box best = box;
  int bestChange = std::numeric_limits<int>::max();
  int bestTextChange = bestChange;
  for (int fill = 0; fill < 256; ++fill) {
    if (RatioOf(fills.LuminanceAt(fill), around) < Boundary) {
      continue;
    }
    // Legible on this fill: some shade of every colour reaches 4.5 to 1.
    const int text = texts.Nearest(fills.LuminanceAt(fill), Text);
    const int textChange = std::abs(text - texts.Own());
    const int change = std::abs(fill - fills.Own()) + textChange;
    if (change < bestChange || (change == bestChange && textChange < bestTextChange)) {
      best = Box{fills.At(fill), texts.At(text)};
      bestChange = change;
      bestTextChange = textChange;
    }
  }
  return best;
}

}  // namespace Contrast
