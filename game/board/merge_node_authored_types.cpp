/*
 * Ties the component names used in the item templates to their C++ classes and reference fields.
 * The two icon loaders are registered first, then one table for each item variant.
 */
#include "assets/skeleton_loader.h"
#include "assets/sprite_loader.h"
#include "game/board/merge_node.h"
#include "game/board/merge_node_producer_skeleton.h"
#include "game/board/merge_node_skeleton.h"
#include "game/board/merge_node_sp_in_out.h"
#include "game/board/merge_producer_node.h"
#include "runtime/engine/authored_data.h"

namespace Game {

namespace {

// Icon is declared by the variants, with a sprite or a skeleton loader type, and not by MergeNode,
// so the table is built per T. Returning it lets a caller add fields, as MergeNodeSpInOut does
// with Status.
template <class T>
auto itemTable(const char* name) {
    auto table = engine::AuthoredData::Component<T>(name);
    table.Field("Anim", &T::Anim).Field("IconRoot", &T::IconRoot).Field("Icon", &T::Icon);
    return table;
}

}  // namespace

void MergeNode::RegisterAuthoredTypes() {
    Tovik::SpriteLoader::RegisterAuthoredType();
    Tovik::SkeletonLoader::RegisterAuthoredType();
    itemTable<MergeNodeSprite>("MergeNodeSprite");
    itemTable<MergeNodeSpInOut>("MergeNodeSpInOut").Field("Status", &MergeNodeSpInOut::Status);
    itemTable<MergeProducerNode>("MergeProducerNode");
    itemTable<MergeNodeSkeleton>("MergeNodeSkeleton");
    itemTable<MergeNodeProducerSkeleton>("MergeNodeProducerSkeleton");
}

}  // namespace Game
