// velorin-db: inspect and maintain the tables of a database folder.

#include <iostream>
#include <string>
#include <vector>

#include "tools/velorin_db/command.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return velorin_db::RunVelorinDb(args, std::cout, std::cerr);
}
