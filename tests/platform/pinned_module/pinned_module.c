/* A function whose address names this library. */
int PinnedModuleAnswer(void) {
    return 42;
}
