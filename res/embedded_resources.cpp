// The executable's named resources: the data files "SOURCE1" and "SOURCE2".
#include "shell/host.h"

extern "C" const u8 quenbo_res_source1[], quenbo_res_source1_end[];
extern "C" const u8 quenbo_res_source2[], quenbo_res_source2_end[];

const HostResource host_embedded_resources[] = {
    {"SOURCE1", quenbo_res_source1, (u32)(quenbo_res_source1_end - quenbo_res_source1)},
    {"SOURCE2", quenbo_res_source2, (u32)(quenbo_res_source2_end - quenbo_res_source2)},
};
const i32 host_embedded_resource_count = 2;
