# Two libraries, vb_high on vb_low; a file of vb_low includes a header of
# vb_high, and vb_high's own include of vb_low is in order.
set(VB_LAYER_TARGETS vb_low vb_high)
set(VB_LAYER_vb_low_TYPE STATIC_LIBRARY)
set(VB_LAYER_vb_low_FILES low/Low.cpp)
set(VB_LAYER_vb_low_FOLDERS low)
set(VB_LAYER_vb_low_LINKS)
set(VB_LAYER_vb_high_TYPE STATIC_LIBRARY)
set(VB_LAYER_vb_high_FILES)
set(VB_LAYER_vb_high_FOLDERS high)
set(VB_LAYER_vb_high_LINKS vb_low)
