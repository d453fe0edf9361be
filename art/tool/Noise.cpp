// Noise.cpp: deterministic value noise for the procedural textures.
#include "art/tool/Noise.h"

#include <cmath>
#include <cstdint>

namespace mastline::art {

// Unsigned arithmetic wraps by definition, so negative coordinates and large products hash the
// same everywhere.
double LatticeValue(int x, int y, int seed)
{
    // A small integer hash (no library random generator, whose sequence differs between libraries).
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Keeps 24 bits; both 0 and 1 can occur.
    return (h & 0xffffffu) / double(0xffffff);
}

// Flat at 0 and 1, so neighbouring cells meet without a crease.
static double Smooth(double t)
{
    return t * t * (3.0 - 2.0 * t);
}

double ValueNoise(double x, double y, int seed)
{
    // floor, not a plain cast: -0.25 must fall in cell -1 with fraction 0.75.
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const double fx = Smooth(x - x0);
    const double fy = Smooth(y - y0);
    const double top = LatticeValue(x0, y0, seed) * (1 - fx) + LatticeValue(x0 + 1, y0, seed) * fx;
    const double bottom = LatticeValue(x0, y0 + 1, seed) * (1 - fx) + LatticeValue(x0 + 1, y0 + 1, seed) * fx;
    return top * (1 - fy) + bottom * fy;
}

double FractalNoise(double x, double y, int seed, int octaves)
{
    double sum = 0;
    double weight = 1;
    double total = 0;
    for (int octave = 0; octave < octaves; ++octave) {
        // The seed step gives each layer its own lattice.
        sum += weight * ValueNoise(x, y, seed + octave * 101);
        total += weight;
        x *= 2;
        y *= 2;
        weight /= 2;
    }
    // Dividing by the weights keeps 0..1: three octaves total 1.75. `octaves` must be at least 1.
    return sum / total;
}

} // namespace mastline::art
