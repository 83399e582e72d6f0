/* The door of the --run road: it exits at once with status 0. */
#include <unistd.h>

int main(void) { _exit(0); }
