// rscgen: writes and checks the stand-in data files.
//   rscgen --out DIR          SOURCE1.RSC, SOURCE2.RSC and their containers SOURCEn.qnbz in DIR
//   rscgen --check DIR        decodes every resource in DIR with the game's decoders; exit 1 on a fault
//   rscgen --pack IN OUT      wraps an existing data file into a container
#include "check.h"
#include "rsc_container.h"

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--pack") == 0) {
        std::vector<u8> raw;
        if (!rsc_read_file(argv[2], raw)) {
            std::fprintf(stderr, "rscgen: cannot read %s\n", argv[2]);
            return 1;
        }
        return rsc_write_file(argv[3], rsc_container(raw)) ? 0 : 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "--out") == 0)
        return rsc_generate(argv[2]) == 0 ? 0 : 1;
    if (argc == 3 && std::strcmp(argv[1], "--check") == 0)
        return check_print(check_data_dir(argv[2]), stdout) == 0 ? 0 : 1;
    std::fprintf(stderr, "usage: rscgen --out DIR | --check DIR | --pack IN OUT\n");
    return 2;
}
