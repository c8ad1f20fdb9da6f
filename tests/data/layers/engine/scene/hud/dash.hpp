// The drawing of the engine reaching into the launcher's platform layer.
#  include <platform/folders.hpp>
