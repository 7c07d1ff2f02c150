// Placeholder entry point until the window front end lands.
int main() { return 0; }
