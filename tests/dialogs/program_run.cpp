// The program runner of the shell's tests: WinMain driven by script lines, with checks between them.
#include "tests/shell/program_run.cpp"
