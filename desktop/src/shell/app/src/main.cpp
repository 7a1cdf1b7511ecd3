#include "app_main.hpp"
#include "process_start.hpp"

int main(int argc, char** argv) {
  vantrel::shell::prepare_process();
  return vantrel::shell::app_main(argc, argv);
}
