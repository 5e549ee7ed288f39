// A DLL that lies beside the test programs, under a name the system would
// look for there first: whether it is loaded tells where the system looks.
extern "C" __declspec(dllexport) int LibraryProbe()
{
    return 42;
}
