// Noise.h: deterministic value noise, so that the textures come out the same on every run.
#pragma once

namespace mastline::art {

// A pseudo-random value in 0..1 for a lattice point.
double LatticeValue(int x, int y, int seed);
// Smoothly interpolated noise in 0..1; one lattice cell per unit of x and y.
double ValueNoise(double x, double y, int seed);
// Sum of `octaves` noise layers, each twice as fine and half as strong; result in 0..1.
double FractalNoise(double x, double y, int seed, int octaves);

} // namespace mastline::art
