// The launcher's own update, as the job thread runs it: download the zip beside the launcher
// manifest, check it, unpack it and swap the program inside it in for the installed one.
#pragma once

#include "app/jobs.hpp"
#include "launcher/fetcher.hpp"
#include "platform/result.hpp"

namespace bw::launcher {

Status updateLauncher(const JobRequest& request, Fetcher& fetcher);

}  // namespace bw::launcher
