// The data folder of the source tree the programs were built from: the last place zyvHome() looks. Only this
// file carries the absolute path (set by the build), and it includes nothing: the compiler cache serves every
// other file to a clone in another folder, and this one costs nothing to compile again.
namespace vxk {
extern const char zyvSourceDataDir[];
const char zyvSourceDataDir[] = ZYV_SOURCE_DATA_DIR;
} // namespace vxk
