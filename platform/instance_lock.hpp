// At most one launcher per user: an exclusive lock on "launcher.lock" in the data folder, held
// until the process ends.
#pragma once

namespace bw::platform {

// Answers true when this process now holds the lock; false when another launcher holds it or the
// lock file can't be made. Asks the system anew at every call; a failed try keeps nothing open.
bool acquireSingleInstance();

}  // namespace bw::platform
