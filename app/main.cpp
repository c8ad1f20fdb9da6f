// The program entry: a plain main that hands over to the launcher.
#include "app/app.hpp"

int main(int argc, char** argv) { return bw::launcher::appMain(argc, argv); }
