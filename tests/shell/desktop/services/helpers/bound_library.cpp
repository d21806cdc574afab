// A library for the binding tests, exporting one function with a known answer.
extern "C" __declspec(dllexport) int BoundAnswer() { return 42; }
