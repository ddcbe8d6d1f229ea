// Entry point of the editor.
#include "app/frame/startup.h"

int main(int argc, char** argv)
{
    return tarvok::RunTarvokDraw(argc, argv);
}
