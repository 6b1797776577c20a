// Linked with every object of the core so that the linker sees each symbol
// the core needs; it is never run.
int main()
{
    return 0;
}
