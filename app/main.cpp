/*
 * Hands the arguments to basTovaro::Main and returns its exit code.
 */
#include "basTovaro.h"

int main(int argc, char* argv[])
{
    return basTovaro::Main(argc, argv);
}
