// A stand-in program for the command interpreter and printer tests.
//   child_args ARGS...           writes "argc=N" and each argument on its own
//                                line to child.out in the current directory
//   child_args --stdin-to FILE   copies its standard input to FILE
// It ends with the status named by RUX_CHILD_EXIT (default 0), which also
// shows that the environment was passed on.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
  const char* exitText = std::getenv("RUX_CHILD_EXIT");
  int status = exitText ? std::atoi(exitText) : 0;
  if (argc == 3 && std::string(argv[1]) == "--stdin-to") {
    std::ofstream out(argv[2], std::ios::binary);
    out << std::string(std::istreambuf_iterator<char>(std::cin), {});
    std::cout << "printed" << std::endl;  // must not reach the screen
    return status;
  }
  std::ofstream out("child.out", std::ios::binary);
  out << "argc=" << argc << "\n";
  for (int i = 1; i < argc; ++i) out << argv[i] << "\n";
  return status;
}
