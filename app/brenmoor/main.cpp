#include <cstdio>

int main() {
    std::puts("brenmoor: start-up");
    return 0;
}
