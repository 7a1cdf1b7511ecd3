#pragma once
// Order statistics of measured durations, in microseconds.

#include <chrono>
#include <vector>

namespace vantrel::daemon::bench {

struct LatencyStats {
  double median_us;
  double p99_us;
  double mean_us;
};

LatencyStats summarize(std::vector<std::chrono::nanoseconds> samples);

// User plus system CPU time of this process and of its reaped children.
std::chrono::microseconds cpu_time_with_children();

}  // namespace vantrel::daemon::bench
