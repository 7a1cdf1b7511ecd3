#include "app_main.hpp"
#include "process_start.hpp"

int main(int argc, char** argv) {
  vantrel::prepare_process();
  return vantrel::app_main(argc, argv);
}
