/*
 * Runs the behaviour a foe shares with its kind: choosing when to engage or pause, firing
 * animation cues, launching pooled balls and taking hits. LinkUp comes first, because a foe
 * without a battle counts as halted. Decide then alternates between an engage and a pause phase,
 * each on its own clock, and leaves the actual moves to the virtual steps. Flags raised by a move
 * or a hurt hold Decide back until operations such as EndAttack, End_Skill or End_Hurt_Enemy lower
 * them. Add_Dame enters from outside and ends in a block, a reaction or death.
 */
#include "fighters/enemies/FoeCore.h"

#include "animation/Animator.h"
#include "audio/AudioSource.h"
#include "core/GameObject.h"
#include "core/Resources.h"
#include "core/Scene.h"
#include "core/Time.h"
#include "engine/Engine.h"
#include "fighters/Battle_Palette.h"
#include "fighters/enemies/FoeLinkAdapters.h"
#include "fighters/enemies/FoeRules.h"
#include "fighters/player/Ball_1_Skill_Run.h"
#include "physics/Rigidbody2D.h"
#include "render/ShapeRenderer.h"
#include "services/Random.h"

namespace {
constexpr Vec3 kParked{100, 100, 0};
constexpr float kMidRange = 10.0f;
}  // namespace

// Only x counts. A foe at 3 with the player at 5 gets -2, which Decide takes as attack range, just
// as it does the 0 returned when there is no player.
float FoeCore::DistanceToPlayer() const {
  if (!player_Object) return 0;
  return Self()->position().x - player_Object->position().x;
}

// A missing battle reads as halted, which is why Add_Dame can use game_Controll without a null
// check of its own after this test.
bool FoeCore::Halted() const { return !game_Controll || game_Controll->FoeBattleHalted(); }

void FoeCore::Fire(FoeCue cue) {
  if (!e_Ani) return;
  // The newest cue wins: a move, the death or the return to standing fired earlier in the same
  // frame and not yet taken would otherwise cut the new move short as soon as it starts, and the
  // move's closing event, which releases the fighter, would never come.
  if (cue != FoeCue::Idle)
    for (int c = 0; c < static_cast<int>(FoeCue::Count); ++c)
      if (c != static_cast<int>(cue)) e_Ani->ResetTrigger(CueName(static_cast<FoeCue>(c)));
  e_Ani->SetTrigger(CueName(cue));
}

void FoeCore::SetRun(int v) {
  if (e_Ani) e_Ani->SetInteger(RunParameter(), v);
}

void FoeCore::Stop() {
  if (e_Rb) e_Rb->SetVelocity({0, 0});
}

void FoeCore::StartSpecial(FoeCue cue, float a, float b) {
  Fire(cue);
  time_Skill = 0;
  time_Need_Skill = Random::Float(a, b);
  // Decide returns at once while this is set, so the foe picks no other move until End_Skill,
  // Check_Death_Enemy or End_Hurt_Enemy clears it.
  is_Enemy_Skill = true;
}

void FoeCore::FlashAway() {
  Fire(FoeCue::Flash);
  time_Skill = 0;
  time_Need_Skill = 0.2f;
  is_Enemy_Skill = true;
  SetRun(1);
  Stop();
}

void FoeCore::FlashStrike() {
  Fire(FoeCue::Flash_At);
  time_Skill = 0;
  time_Need_Skill = Random::Float(0.5f, 1.0f);
  is_Enemy_Skill = true;
  SetRun(1);
  Stop();
}

void FoeCore::MoveX(float dx) {
  GameObject* self = Self();
  Vec3 p = self->position();
  p.x += dx;
  self->SetPosition(p);
}

void FoeCore::Advance() {
  SetRun(0);
  // Always to the left, towards a player standing on that side: at speed 12 a frame of 0.02 s
  // moves the foe 0.24 units.
  MoveX(-speed * Time::deltaTime);
}

Vec3 FoeCore::HidingSpot() const {
  const Vec3 p = player_Object ? player_Object->position() : Vec3{};
  return {p.x + 100.0f, p.y + 100.0f, 0};
}

void FoeCore::PlaySound(int index) {
  if (!e_AudioSound) return;
  e_AudioSound->Stop();
  // An index outside the table leaves the clip null, so the previous sound still stops but nothing
  // new plays.
  e_AudioSound->clip = index >= 0 && index < static_cast<int>(e_Audi_Clip.size())
                           ? e_Audi_Clip[static_cast<std::size_t>(index)]
                           : nullptr;
  if (e_AudioSound->clip) e_AudioSound->Play();
}

void FoeCore::Add_Sound_Punch() { PlaySound(Random::Int(1, 2) == 1 ? 0 : 1); }

void FoeCore::LinkUp(GameObject* gameCon_Object, GameObject* player_Obj_Load) {
  game_Controll = ResolveFoeBattle(gameCon_Object);
  player_Object = player_Obj_Load;
  player_Code = ResolveFoeTarget(player_Obj_Load);
  GameObject* self = Self();
  e_AudioSound = self->GetComponent<AudioSource>();
  e_Ani = self->GetComponent<Animator>();
  e_Rb = self->GetComponent<Rigidbody2D>();
  // The charge glow takes the player's palette, as the fighter's own glows do.
  if (GameObject* glow = self->FindDescendant("Fx_Charge"))
    if (auto* r = glow->GetComponent<ShapeRenderer>()) {
      r->shape.fill = Battle_Palette::Foe_Aura(r->shape.fill);
      r->shape.outline = Battle_Palette::Foe_Aura(r->shape.outline);
    }
}

void FoeCore::BuildPool(int pool, int count, const std::string& name, std::string& templ,
                        std::vector<GameObject*>& objects, std::vector<Ball_1_Skill_Run*>& cons, int& next) {
  // The ring index goes back to 0 because the new pool may be smaller than the old one, whose
  // balls are destroyed next.
  next = 0;
  DestroyPool(pool, objects, cons);
  templ = name;
  objects.reserve(static_cast<std::size_t>(count));
  cons.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    GameObject* ball = Instantiate(name, kParked);
    WakeParked(ball);
    objects.push_back(ball);
    // The handle is kept beside the raw pointer so that DestroyPool can ask the scene whether the
    // ball still exists instead of touching a pointer that may dangle.
    poolHandles_[pool - 1].push_back(ball->handle());
    // Stored even when null, so that the same index means the same ball in both lists; FireBall
    // checks for null.
    cons.push_back(ball->GetComponent<Ball_1_Skill_Run>());
  }
}

void FoeCore::WakeParked(GameObject* o) {
  // Switched on once and off again at set-up, so the object wakes (and its animator binds) now
  // rather than on its first launch in the middle of a fight.
  o->SetActive(true);
  o->SetActive(false);
}

void FoeCore::DestroyIfAlive(ObjectHandle h) {
  if (!Engine::Exists() || !Engine::Get().scene()) return;
  if (GameObject* o = Engine::Get().scene()->Resolve(h)) Destroy(o);
}

void FoeCore::DestroyPool(int pool, std::vector<GameObject*>& objects, std::vector<Ball_1_Skill_Run*>& cons) {
  for (ObjectHandle h : poolHandles_[pool - 1]) DestroyIfAlive(h);
  poolHandles_[pool - 1].clear();
  objects.clear();
  cons.clear();
}

// Takes the balls in turn, so three balls go 0, 1, 2 and then 0 again, even if that one is still
// flying. Position and parameters are set before the ball is switched on, so it starts from the
// foe rather than from its last place.
void FoeCore::FireBall(std::vector<GameObject*>& objects, std::vector<Ball_1_Skill_Run*>& cons, int& next, float dx) {
  if (objects.empty()) return;  // a pool of 0 balls: the content gave this foe none
  const std::size_t i = static_cast<std::size_t>(next);
  GameObject* self = Self();
  const Vec3 p = self->position();
  objects[i]->SetPosition({p.x + dx, p.y + 0.6f, 0});
  if (cons[i]) cons[i]->Add_Para_Ball(35.0f, self->rotation());
  objects[i]->SetActive(true);
  next = next + 1 >= static_cast<int>(objects.size()) ? 0 : next + 1;
}

// Leaves the foe in the engage phase with freshly drawn lengths. Health, links and pools are not
// touched here.
void FoeCore::ResetBehaviour(const ResetLengths& r) {
  isAttack = isEnd_Attack = isEnemy_Hurt = isEnemy_Death = is_Defen = false;
  is_Skill_Cant_Knock = is_Wait_Run = is_Run_Behide = is_Enemy_Skill = false;
  random_Hurt = random_Enemy_Ani = random_Set_Skill = score_Attack = 0;
  speed = 12;
  time_Wait_Run_Player = 0;
  time_Need_Wait_Run_Player = Random::Float(r.engage[0], r.engage[1]);
  time_Active_Run_Wait = 0;
  time_Need_Active_Run_Wait = Random::Float(r.pause[0], r.pause[1]);
  time_End_Run_Behide = 0;
  time_Need_To_End_Run_Behide = Random::Float(r.retreat[0], r.retreat[1]);
  time_Skill = 0;
  time_Need_Skill = 0;
  distance_Attack = Random::Float(1.2f, 1.5f);
  time_Wait_Attack = Random::Float(r.attackWait[0], r.attackWait[1]);
}

void FoeCore::Decide() {
  if (Halted() || isEnemy_Death || isEnemy_Hurt || is_Enemy_Skill) return;
  const float dt = Time::deltaTime;
  if (!is_Wait_Run) {
    // This clock also runs during a punch and its cooldown, so the phase can change before the
    // punch has ended.
    time_Wait_Run_Player += dt;
    if (time_Wait_Run_Player >= time_Need_Wait_Run_Player) {
      time_Wait_Run_Player = 0;
      is_Wait_Run = true;
      PauseStart();  // the pause steps below run in this same frame
    } else {
      // Engage: the punch or hurt reaction plays, then its cooldown runs.
      if (isAttack) {
        // Only an ending operation such as EndAttack or End_Hurt_Enemy sets this flag; until then
        // the cooldown does not start.
        if (!isEnd_Attack) return;
        timeAttack += dt;
        if (timeAttack < time_Wait_Attack) return;
        isAttack = false;
        isEnd_Attack = false;
        timeAttack = 0;
      }
      float d = DistanceToPlayer();
      if (d <= distance_Attack) {
        AttackRange();
        return;
      }
      if (d <= kMidRange) {
        MidRange();
        // MidRange may have moved the foe, so the distance is read again and a foe now beyond 10
        // gets its far-range step in the same frame.
        d = DistanceToPlayer();
      }
      if (d > kMidRange) FarRange();
      return;
    }
  }
  // Pause phase: the retreat (it moves only once the last punch or hurt has ended) ...
  if (is_Run_Behide && isEnd_Attack) {
    SetRun(2);
    MoveX(speed * dt);
    time_End_Run_Behide += dt;
    if (time_End_Run_Behide >= time_Need_To_End_Run_Behide) {
      is_Run_Behide = false;
      SetRun(1);
      time_End_Run_Behide = 0;
      // Restarts the pause clock, so the foe waits a full pause after the retreat: 0.5 s of
      // retreat and a 1 s pause make about 1.5 s.
      time_Active_Run_Wait = 0;
      RetreatEnd();
    }
  }
  // ... and the pause clock.
  time_Active_Run_Wait += dt;
  // The clock also runs during the retreat, so a pause shorter than the retreat cuts it off here.
  if (time_Active_Run_Wait >= time_Need_Active_Run_Wait) {
    time_Active_Run_Wait = 0;
    time_Need_Wait_Run_Player = NextEngageLength();
    is_Wait_Run = false;
    is_Run_Behide = false;
    SetRun(1);
    speed = 12;
  }
}

void FoeCore::EndAttack() {
  // Fired before the health check, so that a death cue fired from the death step clears it rather
  // than competing with it.
  Fire(FoeCue::Idle);
  SetRun(1);
  isEnd_Attack = true;
  is_Defen = false;
  // A blow that landed while the punch played may have emptied the health; the death that was
  // already under way is not started twice.
  if (current_Health_Enemy <= 0 && !isEnemy_Death) {
    isEnemy_Hurt = false;
    Stop();
    current_Health_Enemy = 0;
    isEnemy_Death = true;
    Set_Enemy_Death_Enemy();
  }
}

void FoeCore::End_Skill() {
  EndAttack();
  is_Enemy_Skill = false;
  is_Skill_Cant_Knock = false;
}

void FoeCore::Check_Death_Enemy() {
  if (current_Health_Enemy <= 0 && !isEnemy_Death) {
    isEnd_Attack = false;
    Stop();
    current_Health_Enemy = 0;
    isEnemy_Death = true;
    Set_Enemy_Death_Enemy();
  }
  // An interrupted retreat is dropped, not resumed: its clock is cleared, a new length is drawn
  // and the pause starts over.
  if (is_Run_Behide) {
    is_Run_Behide = false;
    time_End_Run_Behide = 0;
    time_Need_To_End_Run_Behide = Random::Float(0.4f, 1.0f);
    time_Active_Run_Wait = 0;
  }
  Stop();
  is_Skill_Cant_Knock = false;
  is_Enemy_Skill = false;
  isEnemy_Hurt = false;
  is_Defen = false;
}

void FoeCore::End_Rigibody() { Stop(); }

void FoeCore::Add_Flash_Attack_1() {
  if (player_Object) {
    const Vec3 p = Self()->position();
    // Lands at the edge of punching range on the player's right: a player at 5 and a distance of
    // 1.3 give 6.3. Height is kept.
    Self()->SetPosition({player_Object->position().x + distance_Attack, p.y, 0});
  }
  Add_Sound_Flash_Begin();
}

void FoeCore::E_Skill_1_Active() {
  FireBall(E_ball_1_Object, E_ball_1_Con, E_score_Ball, -0.6f);
  Add_Sound_Skill_1();
}

void FoeCore::E_Skill_2_Active() {
  FireBall(E_ball_2_Object, E_ball_2_Con, E_score_Ball_2, -1.0f);
  Add_Sound_Skill_2_Shoot();
}

void FoeCore::Add_Fore_Fall_Enemy() {
  // Pushes the foe right; Stop, called from End_Hurt_Enemy, Check_Death_Enemy and End_Rigibody,
  // ends the push.
  if (e_Rb) e_Rb->SetVelocity({2.5f, 0});
}

void FoeCore::Set_Hurt_Enemy() {
  SetRun(3);
  // A hurt counts as an attack, so Decide runs the attack cooldown after it before the foe may
  // strike again.
  isAttack = true;
  random_Hurt = Random::Int(1, 3);
  Fire(random_Hurt == 1 ? FoeCue::Hurt_1 : random_Hurt == 2 ? FoeCue::Hurt_2 : FoeCue::Hurt_3);
  isEnemy_Hurt = true;
}

void FoeCore::End_Hurt_Enemy() {
  Fire(FoeCue::Idle);
  SetRun(1);
  isEnemy_Hurt = false;
  isEnd_Attack = true;
  is_Enemy_Skill = false;
  // Half the cooldown is already credited after a hurt: with a wait of 1 s the foe can act again
  // after 0.5 s.
  timeAttack = time_Wait_Attack / 2.0f;
  Stop();
  if (is_Run_Behide) {
    is_Run_Behide = false;
    time_End_Run_Behide = 0;
    time_Need_To_End_Run_Behide = Random::Float(0.4f, 1.0f);
    time_Active_Run_Wait = 0;
  }
}

void FoeCore::End_Death_Enemy_2() {
  // Moved 100 units right and up from the player before the reset cue, so the return to standing
  // happens away from the fight.
  Self()->SetPosition(HidingSpot());
  Fire(FoeCue::Reset_Death);
  SetRun(1);
}

void FoeCore::Add_Dame(int a) {
  if (a < 1 || a > 4) return;  // not a blow of the player's
  if (Halted() || isEnemy_Death) return;
  // Rolled only while not already blocking, so a raised block holds for later hits until an
  // operation such as EndAttack lowers it.
  if (!is_Defen) BlockRoll();
  set_Random_Crit_dame = Random::Int(0, 199);
  const FoeHitStats stats = player_Code ? player_Code->FoeReadHitStats() : FoeHitStats{};
  const bool critical = FoeRules::IsCritical(stats.crit_Change_Damage, set_Random_Crit_dame);
  enemy_Hit_Dame = FoeRules::HitAmount(a, critical, stats);
  // Reported for blocked hits too, with text kind 2, although a block takes no health. The energy
  // gain and the push below also ignore the block.
  game_Controll->Add_Hp_Ui_Enemy(Self(), enemy_Hit_Dame, critical ? 1 : 0, is_Defen ? 2 : 1);
  if (a == 1 && player_Code) player_Code->Player_Incret_Enegy_Every_Attack(critical ? 8 : 5);
  if (a == 3 || a == 4) Add_Fore_Fall_Enemy();
  if (is_Defen) {
    game_Controll->Add_Hit_Effect_Animation(Self(), 2);
    Add_Sound_Def();
  } else {
    game_Controll->Add_Hit_Effect_Animation(Self(), 1);
    Add_Sound_Hurt();
    current_Health_Enemy -= enemy_Hit_Dame;
    if (current_Health_Enemy <= 0) {
      current_Health_Enemy = 0;
      // Set before the death step, so that EndAttack and Check_Death_Enemy do not start the same
      // death again.
      isEnemy_Death = true;
      Set_Enemy_Death_Enemy();
    } else {
      React(a);
    }
  }
  AfterHit();
}
