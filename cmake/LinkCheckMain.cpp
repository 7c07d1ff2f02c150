// The program of the link check: empty, since the check is that the library under test links at all.
int main() { return 0; }
