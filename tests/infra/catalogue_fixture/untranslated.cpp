// Sources for the catalogue check's own test: a text that no catalogue has.
const char* Tr(const char* english);

const char* Untranslated() {
    return Tr("A text nobody has translated yet");
}
