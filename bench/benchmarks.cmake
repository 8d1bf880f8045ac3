# One include per area, so that each area lists its own benchmarks.
