#include "Jobs.h"
namespace assetgen {
void addUiJobs(std::vector<Job>&) {}
} // namespace assetgen
