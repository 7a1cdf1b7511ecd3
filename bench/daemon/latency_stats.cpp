#include "latency_stats.hpp"

#include <sys/resource.h>

#include <algorithm>
#include <numeric>

namespace vantrel::daemon::bench {
namespace {

double micros(std::chrono::nanoseconds d) {
  return static_cast<double>(d.count()) / 1000.0;
}

std::chrono::microseconds used(int who) {
  rusage usage{};
  ::getrusage(who, &usage);
  auto to_us = [](const timeval& t) {
    return std::chrono::seconds(t.tv_sec) + std::chrono::microseconds(t.tv_usec);
  };
  return to_us(usage.ru_utime) + to_us(usage.ru_stime);
}

}  // namespace

LatencyStats summarize(std::vector<std::chrono::nanoseconds> samples) {
  std::sort(samples.begin(), samples.end());
  const auto at = [&](double q) {
    return samples[static_cast<std::size_t>(q * static_cast<double>(samples.size() - 1))];
  };
  const auto total = std::accumulate(samples.begin(), samples.end(), std::chrono::nanoseconds(0));
  return {micros(at(0.5)), micros(at(0.99)), micros(total) / static_cast<double>(samples.size())};
}

std::chrono::microseconds cpu_time_with_children() {
  return used(RUSAGE_SELF) + used(RUSAGE_CHILDREN);
}

}  // namespace vantrel::daemon::bench
