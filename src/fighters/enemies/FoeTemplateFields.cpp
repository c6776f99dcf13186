#include <string>

#include "audio/AudioModel.h"
#include "core/Content.h"
#include "core/Resources.h"
#include "engine/Engine.h"
#include "fighters/enemies/FoeCore.h"

// The template fields both fighters share: the fifteen sound clips and the two skill-ball pools.
// A missing clip or ball template stops the content load here, not in the middle of a fight.
void ReadFoeTemplateFields(FoeCore& f, const ContentNode& n) {
  Engine& engine = Engine::Get();
  ContentNode clips = n["e_Audi_Clip"];
  if (clips.Size() != 15) clips.Fail("a foe needs its 15 sound clips");
  f.e_Audi_Clip.clear();
  for (std::size_t i = 0; i < clips.Size(); ++i) {
    const std::string name = clips.At(i).String();
    const AudioClip* clip = engine.audio().FindClip(name);
    if (!clip) clips.At(i).Fail("no sound named \"" + name + "\"");
    f.e_Audi_Clip.push_back(clip);
  }
  f.skill_1_Need_Score = n.Int("skill_1_Need_Score", 0);
  f.E_Ball_1_Name = n.String("E_Ball_1_Name", "");
  f.skill_2_Need_Score = n.Int("skill_2_Need_Score", 0);
  f.E_Ball_2_Name = n.String("E_Ball_2_Name", "");
  if (f.skill_1_Need_Score < 1 || f.skill_1_Need_Score > 16)
    n["skill_1_Need_Score"].Fail("a foe fires skill-1 balls: its pool holds 1 to 16");
  if (f.skill_2_Need_Score < 0 || f.skill_2_Need_Score > 16) n["skill_2_Need_Score"].Fail("pool sizes are 0 to 16");
  if (!engine.resources().Has(f.E_Ball_1_Name))
    n["E_Ball_1_Name"].Fail("no template named \"" + f.E_Ball_1_Name + "\"");
  if (f.skill_2_Need_Score > 0 && !engine.resources().Has(f.E_Ball_2_Name))
    n["E_Ball_2_Name"].Fail("no template named \"" + f.E_Ball_2_Name + "\"");
}
