/*
 * Passes the arguments, without the program's name, and the standard streams to run_kor9csv().
 */
#include <iostream>
#include <string>
#include <vector>

#include "csv/kor9csv.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return kor9::run_kor9csv(arguments, std::cin, std::cout, std::cerr);
}
