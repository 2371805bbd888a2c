// The game program; grows as the subsystems land.
#include <cstdio>

int main() {
    std::puts("Sandlow");
    return 0;
}
