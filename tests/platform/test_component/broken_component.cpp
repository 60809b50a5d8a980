// A library that loads but lacks the factory entry point of a component.
extern "C" __attribute__((visibility("default"))) int NotAFactory() {
    return 0;
}
