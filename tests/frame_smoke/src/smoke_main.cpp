// The editor's entry, built apart so the smoke test runs exactly what the program runs.
#include "app/frame/startup.h"

int main(int argc, char** argv)
{
    return tarvok::RunTarvokDraw(argc, argv);
}
