// Entry point of vog-dat: hands the arguments to RunVogDat.
#include <iostream>
#include <string>
#include <vector>

#include "cli/vog_dat.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  return vog::RunVogDat(args, std::cout, std::cerr);
}
