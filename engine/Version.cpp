namespace brenmoor::engine {
const char* EngineName() { return "brenmoor-engine"; }
}
